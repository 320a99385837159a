/*
 * Keeps one scale band as a finished picture: refresh draws the band into an image, and painting
 * only copies that image to the widget. A resize runs refresh by itself; after a change to the
 * plotter's settings the caller has to run it, or the old picture stays.
 */
#include "gui/plot/PlotScaleFrame.h"

#include "gui/common/FormPlacement.h"
#include "gui/plot/PlotterCanvasQt.h"

#include <QPainter>

#include <cmath>

namespace Gui {

TPlotScaleFrame::TPlotScaleFrame(QWidget* owner, const PlotScaleOptions& options, QWidget* parent)
    : QWidget(parent ? parent : owner), plotter_(std::make_unique<ScalePlotter>(options))
{
    setObjectName(QString());
    if (parent)
        fillPanel(parent, this);
    image_ = QImage(qMax(width(), 1), qMax(height(), 1), QImage::Format_RGB32);
    fillImage(image_, 0);
}

TPlotScaleFrame::~TPlotScaleFrame() = default;

void TPlotScaleFrame::refresh()
{
    // Device pixels, as the plot's own picture.
    const double ratio = devicePixelRatioF();
    // The 1e-9 stops rounding noise from adding a pixel: 100 * 1.1 comes out just above 110 in
    // doubles and would round up to 111.
    image_ = QImage(static_cast<int>(std::ceil(qMax(width(), 1) * ratio - 1e-9)),
                    static_cast<int>(std::ceil(qMax(height(), 1) * ratio - 1e-9)), QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    plotter_->setSize(width(), height());
    plotter_->setPlotImageSetup(nullptr);
    fillImage(image_, 0);
    auto canvas = newPlotterCanvasNormal(&image_);
    plotter_->draw(canvas.get());
    canvas.reset();
    update();
}

void TPlotScaleFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refresh();
}

void TPlotScaleFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

}  // namespace Gui
