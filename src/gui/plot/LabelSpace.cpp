/*
 * Decides whether a turned text box may be drawn without covering one kept earlier. Each kept box
 * is stored once and indexed by the square cells its bounds touch, so a test looks only at boxes
 * in the same cells and at those too large for the index. The cells merely narrow the search; the
 * comparison of the two turned rectangles gives the answer. Every kept box goes through add, which
 * keeps the store and its index in step.
 */
#include "gui/plot/LabelSpace.h"

#include "foundation/AngleConstants.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Gui {

namespace {

constexpr double CELL = 64.0;
// 16 by 16 cells still go into the grid; 17 by 16, which is 272, count as large.
constexpr std::int64_t MAX_CELLS = 256;
// Boxes that overlap by less than this are taken as touching.
constexpr double TOUCH = 1e-6;

struct Corners {
    std::array<double, 4> x;
    std::array<double, 4> y;
};

// The corners run round the box from its top-left. For an angle of 90, a width of 30 and a height
// of 10 at (0, 0) they are (0, 0), (0, 30), (-10, 30) and (-10, 0).
Corners cornersOf(const TextBox& box)
{
    const double c = std::cos(box.angle * DEG_TO_RAD);
    const double s = std::sin(box.angle * DEG_TO_RAD);
    // Along the baseline (c, s); down the cell (-s, c).
    const double ax = box.width * c, ay = box.width * s;
    const double dx = -box.height * s, dy = box.height * c;
    return {{box.x, box.x + ax, box.x + ax + dx, box.x + dx}, {box.y, box.y + ay, box.y + ay + dy, box.y + dy}};
}

// True when the corners of a and b fall apart along the axis.
bool separatedAlong(double axisX, double axisY, const Corners& a, const Corners& b)
{
    const auto range = [&](const Corners& k) {
        double lo = k.x[0] * axisX + k.y[0] * axisY;
        double hi = lo;
        for (int i = 1; i < 4; ++i) {
            const double v = k.x[i] * axisX + k.y[i] * axisY;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    const auto [aLo, aHi] = range(a);
    const auto [bLo, bHi] = range(b);
    return aHi <= bLo + TOUCH || bHi <= aLo + TOUCH;
}

}  // namespace

bool boxesOverlap(const TextBox& a, const TextBox& b)
{
    if (a.width <= 0.0 || a.height <= 0.0 || b.width <= 0.0 || b.height <= 0.0)
        return false;
    const Corners ca = cornersOf(a);
    const Corners cb = cornersOf(b);
    // Two rectangles are apart when the edge directions of one of them
    // separate them.
    for (const TextBox* box : {&a, &b}) {
        const double c = std::cos(box->angle * DEG_TO_RAD);
        const double s = std::sin(box->angle * DEG_TO_RAD);
        if (separatedAlong(c, s, ca, cb) || separatedAlong(-s, c, ca, cb))
            return false;
    }
    return true;
}

LabelSpace::Cells LabelSpace::cellsOf(const TextBox& box)
{
    const Corners k = cornersOf(box);
    const auto [xLo, xHi] = std::minmax_element(k.x.begin(), k.x.end());
    const auto [yLo, yHi] = std::minmax_element(k.y.begin(), k.y.end());
    // Rounding down rather than towards zero puts -10 in cell -1, apart from 10 in cell 0.
    return {static_cast<std::int64_t>(std::floor(*xLo / CELL)), static_cast<std::int64_t>(std::floor(*yLo / CELL)),
            static_cast<std::int64_t>(std::floor(*xHi / CELL)), static_cast<std::int64_t>(std::floor(*yHi / CELL))};
}

namespace {

std::int64_t cellKey(std::int64_t x, std::int64_t y)
{
    // The mask keeps the sign bits of a negative y out of the half that holds x.
    return (x << 32) ^ (y & 0xFFFFFFFF);
}

bool isLarge(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    return (x1 - x0 + 1) * (y1 - y0 + 1) > MAX_CELLS;
}

}  // namespace

bool LabelSpace::isFree(const TextBox& box) const
{
    for (const std::size_t k : large_)
        if (boxesOverlap(box, boxes_[k]))
            return false;
    const Cells cells = cellsOf(box);
    // A box this large is compared with every kept box, which spares visiting its cells one by
    // one.
    if (isLarge(cells.x0, cells.y0, cells.x1, cells.y1)) {
        for (const TextBox& other : boxes_)
            if (boxesOverlap(box, other))
                return false;
        return true;
    }
    for (std::int64_t x = cells.x0; x <= cells.x1; ++x)
        for (std::int64_t y = cells.y0; y <= cells.y1; ++y) {
            const auto it = grid_.find(cellKey(x, y));
            if (it == grid_.end())
                continue;
            for (const std::size_t k : it->second)
                if (boxesOverlap(box, boxes_[k]))
                    return false;
        }
    return true;
}

void LabelSpace::add(const TextBox& box)
{
    const std::size_t index = boxes_.size();
    boxes_.push_back(box);
    const Cells cells = cellsOf(box);
    if (isLarge(cells.x0, cells.y0, cells.x1, cells.y1)) {
        large_.push_back(index);
        return;
    }
    for (std::int64_t x = cells.x0; x <= cells.x1; ++x)
        for (std::int64_t y = cells.y0; y <= cells.y1; ++y)
            grid_[cellKey(x, y)].push_back(index);
}

// The test has to come before add, since a box already kept would overlap itself.
bool LabelSpace::place(const TextBox& box)
{
    if (!isFree(box))
        return false;
    add(box);
    labels_.push_back(box);
    return true;
}

void LabelSpace::keepClear(const TextBox& box)
{
    add(box);
}

void LabelSpace::clear()
{
    // The grid and the large list hold positions in boxes_, so they must be emptied together with
    // it.
    boxes_.clear();
    labels_.clear();
    grid_.clear();
    large_.clear();
}

}  // namespace Gui
