#pragma once

// A panel of the plot frame's edge holding one scale band: the band layer
// draws on an image of the panel's size after every resize. A band whose
// range was never set shows black. UI thread only.

#include "gui/plot/PlotScale.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace Gui {

class TPlotScaleFrame : public QWidget {
    Q_OBJECT

public:
    // Fills the parent panel.
    TPlotScaleFrame(QWidget* owner, const PlotScaleOptions& options, QWidget* parent);
    ~TPlotScaleFrame() override;

    // Sizes the image and draws the band on it.
    void refresh();
    ScalePlotter* plotter() const { return plotter_.get(); }
    const QImage& picture() const { return image_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<ScalePlotter> plotter_;
    QImage image_;
};

}  // namespace Gui
