#pragma once

// The running minimum distance that the plot editors' hit tests share: one
// minimum over every candidate of a test, or over several tests when the
// caller passes the same series on. A candidate wins only when it is
// strictly nearer than everything offered before it (the first offer always
// wins), so on equal distances the first one stays.
//
// Only the minimum of the series is kept meaningful: a candidate that does
// not win is not added, which leaves the minimum as it would be.

#include "foundation/SeriesStats.h"

#include <cmath>
#include <limits>

namespace Domain {

class NearestSearch {
public:
    explicit NearestSearch(Utils::SeriesStats& minimum) : stats(minimum)
    {
        if (stats.hasValues()) {
            best = stats.minimum();
            bestSquared = guard(best);
        }
    }

    // Offers a candidate at (dE, dN) from the point; true when it wins.
    bool offer(double dE, double dN)
    {
        const double squared = dE * dE + dN * dN;
        if (!(squared <= bestSquared))
            return false;
        return offerDistance(std::sqrt(squared));
    }

    bool offerDistance(double d)
    {
        if (stats.hasValues() && !(d < best))
            return false;
        best = d;
        bestSquared = guard(d);
        stats.add(d);
        return true;
    }

private:
    // A bound on the squares worth a square root: a little above d * d, so
    // the rounding of the square never turns a winner away.
    static double guard(double d) { return d * d * (1.0 + 1e-9); }

    Utils::SeriesStats& stats;
    double best = std::numeric_limits<double>::infinity();
    double bestSquared = std::numeric_limits<double>::infinity();
};

}  // namespace Domain
