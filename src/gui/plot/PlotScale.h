#pragma once

// The scale band of the plot's edge panels: calculateScale divides a band
// of pixels into at most a given number of labelled blocks on a round label
// grid (100, 10, 1 or 0.1), with partial blocks where the value range does
// not start or end on the grid; ScalePlotter draws the band in alternating
// colours. Values expect start <= end. No Qt.

#include "gui/plot/Plotter.h"

#include <vector>

namespace Gui {

struct ScaleCalculatorInput {
    double pixelLength = 0.0;
    double startValue = 0.0;
    double endValue = 0.0;
    int maximumCount = 0;
};

struct ScaleCalculatorResult {
    double divisionLength = 0.0;  // pixels
    double startPartialLength = 0.0;
    double startPartialLabel = 0.0;
    double endPartialLength = 0.0;
    double endPartialLabel = 0.0;
    std::vector<double> labels;  // one per whole block, at its middle
};

ScaleCalculatorResult calculateScale(const ScaleCalculatorInput& input);

inline constexpr int SCALE_KIND_VERTICAL = 0;
inline constexpr int SCALE_KIND_HORIZONTAL = 1;

struct PlotScaleOptions {
    int kind = SCALE_KIND_HORIZONTAL;
    int fontSize = 10;
    int colourA = 0;         // every second block and the insets
    int colourB = 0x808080;  // the first block
    int textColourOnA = 0xFFFFFF;
    int textColourOnB = 0xFFFFFF;
    int penColour = 0xFFFFFF;
    double topInset = 0.0;
    double bottomInset = 0.0;
    double leftInset = 0.0;
    double rightInset = 0.0;
};

class ScalePlotter : public Plotter {
public:
    explicit ScalePlotter(const PlotScaleOptions& options);

    void setSize(double width, double height);
    // The band is drawn only once a range is set.
    void setRange(double startValue, double endValue);
    bool isRangeSet() const { return rangeSet_; }

    void drawPass2() override;
    void zoomToExtents() override {}

private:
    void block(int from, int to, bool alongX, int across1, int across2, bool colourA);
    void label(int x, int y, double value, bool colourA);

    PlotScaleOptions options_;
    double width_ = 0.0;
    double height_ = 0.0;
    bool rangeSet_ = false;
    double startValue_ = 0.0;
    double endValue_ = 0.0;
};

}  // namespace Gui
