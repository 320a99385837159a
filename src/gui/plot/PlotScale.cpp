/*
 * Turns a value range into labelled blocks along a band and paints them. drawPass2 derives from
 * the canvas text size how many blocks fit, calculateScale picks the grid and the pixel lengths,
 * and block and label paint the pieces, with one alternating flag keeping fill and text colour
 * matched. The calculation does not know the insets; the plotter adds them. Size and range have to
 * be set before drawing.
 */
#include "gui/plot/PlotScale.h"

#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "gui/plot/PlotterCanvas.h"

#include <algorithm>
#include <cmath>

namespace Gui {

ScaleCalculatorResult calculateScale(const ScaleCalculatorInput& input)
{
    ScaleCalculatorResult result;
    int n = input.maximumCount;
    const double length = input.pixelLength;
    const double a = input.startValue;
    const double b = input.endValue;
    if (n <= 0)
        return result;
    // One block covers the band and shows the start value, not rounded to a grid.
    if (n == 1) {
        result.divisionLength = length;
        result.labels.push_back(a);
        return result;
    }
    const double range = std::fabs(a - b);
    bool fine = false;
    // More blocks than whole units would repeat labels, so the count drops below the range: 10
    // blocks over a range of 3 become 2. The floor of 1 keeps the divisions by n valid for a tiny
    // or zero range.
    if (n - 1 > range) {
        n = static_cast<int>(std::max(1.0, range - 1.0));
        fine = true;
    }
    double interval = 1.0;
    int decimals = 0;
    // The coarsest step is tried first. With 8 blocks a range of 1000 gives 100, 100 gives 10 and
    // 20 gives 1.
    if (100.0 * n < range)
        interval = 100.0;
    else if (range > 10.0 * n)
        interval = 10.0;
    else if (range > n)
        interval = 1.0;
    else if (fine) {
        // Reached only for ranges up to 1; a wider one exceeds its reduced count and has already
        // taken the step of 1.
        interval = 0.1;
        decimals = 1;
    }
    Utils::GridSnapper grid;
    grid.init(0.0, interval, decimals);

    double d = length / n;
    const double lo = grid.snapUp(a);
    const double hi = grid.snapDown(b);
    const double v = (hi - lo) / n;
    const double w = std::fabs(hi - lo) / n;
    // w is zero when both snapped ends meet; the partial lengths then stay zero instead of
    // dividing by it.
    const bool startPartial = lo != a && w != 0.0;
    const bool endPartial = hi != b && w != 0.0;
    if (startPartial)
        result.startPartialLength = (lo - a) / w * d;
    if (endPartial)
        result.endPartialLength = (b - hi) / w * d;
    // The whole blocks share what the partials leave, so the pieces add up to the band length.
    if (startPartial || endPartial)
        d = (length - result.startPartialLength - result.endPartialLength) / n;
    result.divisionLength = d;
    // The middle value of each block, rounded to the grid: 0 to 100 in 5 blocks gives 10, 30, 50,
    // 70 and 90.
    for (int i = 0; i < n; ++i)
        result.labels.push_back(grid.snapNearest(i * v + lo + v / 2.0));
    if (startPartial)
        result.startPartialLabel = grid.snapNearest(lo - v / 2.0);
    if (endPartial)
        result.endPartialLabel = grid.snapNearest(hi + v / 2.0);
    return result;
}

ScalePlotter::ScalePlotter(const PlotScaleOptions& options) : options_(options) {}

void ScalePlotter::setSize(double width, double height)
{
    width_ = width;
    height_ = height;
}

void ScalePlotter::setRange(double startValue, double endValue)
{
    rangeSet_ = true;
    startValue_ = startValue;
    endValue_ = endValue;
}

void ScalePlotter::block(int from, int to, bool alongX, int across1, int across2, bool colourA)
{
    canvas()->setBrushColour(colourA ? options_.colourA : options_.colourB);
    if (alongX)
        canvas()->rectangle(from, across1, to, across2);
    else
        canvas()->rectangle(across1, from, across2, to);
}

void ScalePlotter::label(int x, int y, double value, bool colourA)
{
    canvas()->setFontColour(colourA ? options_.textColourOnA : options_.textColourOnB);
    canvas()->textOut(x, y, Utils::floatToStr(value), true);
}

void ScalePlotter::drawPass2()
{
    if (!rangeSet_)
        return;
    PlotterCanvas* c = canvas();
    c->setFontSize(options_.fontSize);
    c->setPenColour(options_.penColour);
    const bool horizontal = options_.kind == SCALE_KIND_HORIZONTAL;
    // Along the band: start inset, end inset and the whole length.
    const double startInset = horizontal ? options_.leftInset : options_.topInset;
    const double endInset = horizontal ? options_.rightInset : options_.bottomInset;
    const double along = horizontal ? width_ : height_;
    const int s = static_cast<int>(along - startInset - endInset + 1.0);
    const int t = static_cast<int>(horizontal ? c->textWidth("XXXXXX") : c->textHeight("X"));
    if (t <= 0)
        return;
    // Allows a label and a half per block: a band 300 pixels wide without insets and a text width
    // of 40 give 301 / 60, so 5 blocks. A band too short for one gives 0 and stays undrawn.
    const int count = static_cast<int>(s / (t * 1.5));
    const ScaleCalculatorResult r = calculateScale({static_cast<double>(s), startValue_, endValue_, count});
    if (r.labels.empty())
        return;

    // Across the band.
    const int across1 = static_cast<int>(horizontal ? options_.topInset : options_.leftInset);
    const int across2 = static_cast<int>(horizontal ? height_ - options_.bottomInset : width_ - options_.rightInset);
    const int middle = across1 + (across2 - across1) / 2;
    const int half = static_cast<int>(r.divisionLength / 2.0);
    auto at = [&](int alongPos) {
        return horizontal ? PixelPoint{alongPos, middle} : PixelPoint{middle, alongPos};
    };

    int pos = static_cast<int>(startInset);
    bool colourA = false;
    if (r.startPartialLength > 0.0) {
        const int from = pos - 1;
        const int to = static_cast<int>(pos - 1 + r.startPartialLength);
        block(from, to, horizontal, across1, across2, colourA);
        // Before the end of the block across, before its start down.
        const PixelPoint p = at(horizontal ? to - half : from - half);
        label(p.x, p.y, r.startPartialLabel, colourA);
        pos = to;
        colourA = !colourA;
    }
    for (std::size_t i = 1; i <= r.labels.size(); ++i) {
        const int from = pos - 1;
        // Computed from the band start, not from the previous block, so rounding does not build
        // up: blocks of 33.4 pixels with no inset or partial end at 33, 67 and 100.
        const int to = static_cast<int>(Utils::roundTo(i * r.divisionLength + startInset + r.startPartialLength, 0));
        block(from, to, horizontal, across1, across2, colourA);
        const PixelPoint p = at(from + half);
        label(p.x, p.y, r.labels[i - 1], colourA);
        pos = to;
        colourA = !colourA;
    }
    if (r.endPartialLength > 0.0) {
        const int from = pos - 1;
        // Taken from the whole band length, so this block absorbs the rounding left over.
        const int to = static_cast<int>(s + startInset);
        block(from, to, horizontal, across1, across2, colourA);
        const PixelPoint p = at(to + half);
        label(p.x, p.y, r.endPartialLabel, colourA);
    }
    c->setBrushColour(options_.colourA);
    const int endStart = static_cast<int>(along - endInset);
    if (horizontal) {
        c->fillRect({0, across1, static_cast<int>(startInset), across2});
        c->fillRect({endStart, across1, static_cast<int>(along), across2});
    } else {
        c->fillRect({across1, 0, across2, static_cast<int>(startInset)});
        c->fillRect({across1, endStart, across2, static_cast<int>(along)});
    }
}

}  // namespace Gui
