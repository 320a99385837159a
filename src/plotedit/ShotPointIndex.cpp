/*
 * Answers which sail line point lies nearest a position by looking through a grid of square cells
 * instead of all points. Building sorts the points with finite coordinates into cells and notes a
 * mark for each line; the match test compares those marks with the lines as they are now. A query
 * starts at its own cell and widens ring by ring until no cell further out can do better. Results
 * are positions in the vectors the grid was built from, and the query does not check them, so
 * matching comes first whenever the lines may have changed.
 */
#include "plotedit/ShotPointIndex.h"

#include "projectdb/PreplotLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Domain {

namespace {

// About this many points a cell, and no more cells a side than this.
constexpr double POINTS_PER_CELL = 4.0;
// Bounds the memory of the cell table: at most 4096 * 4096 = 16777216 cells.
constexpr int MAX_CELLS_A_SIDE = 4096;

// One NaN or infinite coordinate would spoil the extent of the grid, and converting such a value
// to a cell number is undefined.
bool finite(double E, double N)
{
    return std::isfinite(E) && std::isfinite(N);
}

// Equal, or both not a number.
bool same(double a, double b)
{
    // A plain == is false for two NaNs, so a line ending in a NaN point would never match its own
    // mark.
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

// The origin and cell size keep their old values, which is harmless because nearest returns on
// empty entries before reading them.
void ShotPointIndex::clear()
{
    built_ = false;
    marks_.clear();
    cellStart_.clear();
    entries_.clear();
    columns_ = rows_ = 0;
}

void ShotPointIndex::build(const std::vector<PreplotLine>& lines)
{
    clear();
    marks_.reserve(lines.size());
    double maxE = 0.0;
    double maxN = 0.0;
    std::size_t count = 0;
    for (const PreplotLine& line : lines) {
        // The address and count reveal reallocated or resized points, and the end positions reveal
        // a line moved in place. The address is only compared, never read through.
        LineMark mark{line.points.data(), line.points.size(), 0.0, 0.0, 0.0, 0.0};
        if (!line.points.empty()) {
            mark.firstE = line.points.front().E;
            mark.firstN = line.points.front().N;
            mark.lastE = line.points.back().E;
            mark.lastN = line.points.back().N;
        }
        marks_.push_back(mark);
        for (const PreplotPoint& p : line.points) {
            if (!finite(p.E, p.N))
                continue;
            if (count == 0) {
                minE_ = maxE = p.E;
                minN_ = maxN = p.N;
            } else {
                minE_ = std::min(minE_, p.E);
                maxE = std::max(maxE, p.E);
                minN_ = std::min(minN_, p.N);
                maxN = std::max(maxN, p.N);
            }
            ++count;
        }
    }
    // Set before the early return, so lines without a finite point still count as indexed: matches
    // can succeed and nearest simply finds nothing.
    built_ = true;
    if (count == 0)
        return;

    const double width = maxE - minE_;
    const double height = maxN - minN_;
    const double span = std::max(width, height);
    // The cell's area is the extent's area times the wanted points a cell, divided by the count.
    // For 1000 by 400 with 1000 points that is 1600, so a side of 40, with 26 columns and 11 rows.
    // The small share of span keeps points on one straight east or north line from giving a zero
    // area.
    double cell = std::sqrt(std::max(width, span * 1e-6) * std::max(height, span * 1e-6) * POINTS_PER_CELL /
                            static_cast<double>(count));
    // Reached when all points coincide; any positive size then gives a single cell. Writing the
    // test as a negation catches NaN too.
    if (!(cell > 0.0) || !std::isfinite(cell))
        cell = 1.0;
    cell = std::max({cell, width / MAX_CELLS_A_SIDE, height / MAX_CELLS_A_SIDE});
    cell_ = cell;
    // The added one makes room for points on the far edge; the cap matters when the division gives
    // exactly 4096.
    columns_ = std::min(MAX_CELLS_A_SIDE, static_cast<int>(width / cell) + 1);
    rows_ = std::min(MAX_CELLS_A_SIDE, static_cast<int>(height / cell) + 1);

    const auto cellOf = [this](double E, double N) {
        // The clamp puts a far-edge point into the last cell when the cap or rounding leaves no
        // cell of its own.
        const int c = std::clamp(static_cast<int>((E - minE_) / cell_), 0, columns_ - 1);
        const int r = std::clamp(static_cast<int>((N - minN_) / cell_), 0, rows_ - 1);
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c);
    };
    // Counting sort into cells, keeping line and point order within each.
    cellStart_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_) + 1, 0);
    // Counts go one slot up so that the running sum turns them into starts. Cells with 2, 0 and 3
    // points give 0, 2, 0, 3 and then 0, 2, 2, 5: cell c owns the entries from cellStart_[c] up
    // to, but not including, cellStart_[c + 1].
    for (const PreplotLine& line : lines)
        for (const PreplotPoint& p : line.points)
            if (finite(p.E, p.N))
                ++cellStart_[cellOf(p.E, p.N) + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    // Write positions advance in a copy, because the starts themselves are needed by later
    // queries.
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    entries_.resize(count);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::vector<PreplotPoint>& points = lines[l].points;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const PreplotPoint& p = points[k];
            if (finite(p.E, p.N))
                entries_[next[cellOf(p.E, p.N)]++] =
                    Entry{p.E, p.N, static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(k)};
        }
    }
}

bool ShotPointIndex::matches(const std::vector<PreplotLine>& lines) const
{
    if (!built_ || lines.size() != marks_.size())
        return false;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::vector<PreplotPoint>& points = lines[l].points;
        const LineMark& mark = marks_[l];
        if (points.data() != mark.points || points.size() != mark.count)
            return false;
        if (!points.empty() && !(same(points.front().E, mark.firstE) && same(points.front().N, mark.firstN) &&
                                 same(points.back().E, mark.lastE) && same(points.back().N, mark.lastN)))
            return false;
    }
    return true;
}

// On false the three outputs are left alone. Among equally near points the one earliest by line,
// then by point, is returned.
bool ShotPointIndex::nearest(double E, double N, std::size_t& line, std::size_t& point, double& distance) const
{
    if (entries_.empty() || !finite(E, N))
        return false;
    // The query's cell, clamped to the grid; rings of cells around it are
    // searched until nothing outside them can be as near as the best.
    const double fc = std::floor((E - minE_) / cell_);
    const double fr = std::floor((N - minN_) / cell_);
    // Clamping happens before the conversion, since a query far off the grid could exceed the
    // range of int.
    const int c0 = static_cast<int>(std::clamp(fc, 0.0, static_cast<double>(columns_ - 1)));
    const int r0 = static_cast<int>(std::clamp(fr, 0.0, static_cast<double>(rows_ - 1)));
    const Entry* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    const auto visit = [&](int c, int r) {
        const std::size_t cell = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
                                 static_cast<std::size_t>(c);
        for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
            const Entry& e = entries_[i];
            const double dE = e.E - E;
            const double dN = e.N - N;
            const double d = std::sqrt(dE * dE + dN * dN);
            // Cells are visited in ring order rather than line order, so ties have to be settled
            // explicitly to give the same point as a plain scan.
            if (d < bestDistance || (best != nullptr && d == bestDistance &&
                                     (e.line < best->line || (e.line == best->line && e.point < best->point)))) {
                best = &e;
                bestDistance = d;
            }
        }
    };
    for (int ring = 0;; ++ring) {
        const int left = c0 - ring;
        const int right = c0 + ring;
        const int bottom = r0 - ring;
        const int top = r0 + ring;
        for (int r = std::max(bottom, 0); r <= std::min(top, rows_ - 1); ++r) {
            // Only the border of the square is new in each ring. Ring 2, away from the grid's
            // edges, visits two rows of 5 cells and two cells in each of the 3 rows between, 16 in
            // all.
            const bool edgeRow = r == bottom || r == top;
            if (edgeRow) {
                for (int c = std::max(left, 0); c <= std::min(right, columns_ - 1); ++c)
                    visit(c, r);
            } else {
                if (left >= 0)
                    visit(left, r);
                if (right < columns_ && right != left)
                    visit(right, r);
            }
        }
        // The nearest a cell outside the square could hold a point, over
        // the sides beyond which the grid goes on.
        double gap = std::numeric_limits<double>::infinity();
        // With cells of 40 from minE_ 0 and a query at E 100, ring 0 covers 80 to 120 and the gap
        // is 20 on both sides; ring 1 makes it 60. A query outside the grid can give a negative
        // value, which counts as 0 and keeps the search going. Sides already at the grid's edge
        // add nothing, so an infinite gap means the whole grid has been covered.
        if (left > 0)
            gap = std::min(gap, std::max(0.0, E - (minE_ + left * cell_)));
        if (right < columns_ - 1)
            gap = std::min(gap, std::max(0.0, minE_ + (right + 1) * cell_ - E));
        if (bottom > 0)
            gap = std::min(gap, std::max(0.0, N - (minN_ + bottom * cell_)));
        if (top < rows_ - 1)
            gap = std::min(gap, std::max(0.0, minN_ + (top + 1) * cell_ - N));
        // A little off the gap for points rounded across a cell border.
        if (gap == std::numeric_limits<double>::infinity() || (best && bestDistance < gap - 1e-9 * cell_))
            break;
    }
    // Possible even with entries: if every distance overflows to infinity, none is below the
    // starting value.
    if (!best)
        return false;
    line = best->line;
    point = best->point;
    distance = bestDistance;
    return true;
}

}  // namespace Domain
