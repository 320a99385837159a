/*
 * Draws the plot layers in list order, either directly on the report's canvas or into a white
 * bitmap that is then inserted with a scale. Both ways share drawLayers() and end with the
 * afterDraw() hook, while beforeDraw() runs for vector output only.
 */
#include "gui/plot/PlotImageReport.h"

#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/Plotter.h"
#include "gui/plot/PlotterCanvasQt.h"
#include "reports/ReportWriter.h"

#include <QImage>

#include <algorithm>

namespace Gui {

void PlotImageReport::setPlotters(PlotImageSetup* setup, const std::vector<Plotter*>& plotters,
                                  double bitmapScaleFactor)
{
    setup_ = setup;
    plotters_ = plotters;
    bitmapScaleFactor_ = bitmapScaleFactor;
}

void DefaultPlotImageReport::drawLayers(PlotterCanvas* canvas)
{
    // The page is white: a ring round a layer's names is white there too,
    // whatever the plot's own background.
    constexpr int pageColour = 0xFFFFFF;
    for (Plotter* plotter : plotters_) {
        plotter->setPlotImageSetup(setup_);
        // The layer is borrowed, so its own background is kept here and put back after drawing.
        const int background = plotter->backgroundColour();
        if (plotter->textHalo())
            plotter->setBackgroundColour(pageColour);
        plotter->draw(canvas);
        plotter->setBackgroundColour(background);
    }
}

void DefaultPlotImageReport::drawOnReport(App::ReportWriter& writer)
{
    const int w = setup_ ? setup_->width() : 0;
    const int h = setup_ ? setup_->height() : 0;
    if (vectorOutput_) {
        beforeDraw();
        auto canvas = newPlotterCanvasNormal(writer.getCanvas());
        canvas->setClipRect(0, 0, w - 1, h - 1);
        drawLayers(canvas.get());
        afterDraw(writer, canvas.get(), w, h);
        writer.reserveSpaceAtPageBottom(h);
        return;
    }
    // A negative size is clamped to 0, which gives a null QImage; the layers and afterDraw() still
    // run, but nothing is inserted.
    QImage bitmap(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    auto canvas = newPlotterCanvasNormal(&bitmap);
    drawLayers(canvas.get());
    afterDraw(writer, canvas.get(), bitmap.width(), bitmap.height());
    canvas->release();
    if (w <= 0 || h <= 0)
        return;
    // The smaller ratio makes the whole bitmap fit, and the test above keeps the divisors from
    // being 0. An 800 by 600 bitmap on a 2000 by 3000 area gives min(2.5, 5) = 2.5; a factor of
    // 0.8 makes it 2.0.
    const double scale = std::min(static_cast<double>(writer.getPrintableWidthPixels()) / w,
                                  static_cast<double>(writer.getPrintableHeightPixels()) / h)
                         * bitmapScaleFactor_;
    writer.insertBitmap(bitmap, scale, 1, true);
}

}  // namespace Gui
