#pragma once

// The plot window's object filter as the plot editors take it. No Qt.

#include "gui/plot/PlotData.h"
#include "plotedit/PlotEditRecords.h"

namespace Gui {

inline Domain::PlotObjectFilter toDomainFilter(const PlotObjectFilter& filter)
{
    Domain::PlotObjectFilter kinds;
    for (std::size_t k = 0; k < filter.size(); ++k)
        kinds.set(static_cast<int>(k), filter[k]);
    return kinds;
}

}  // namespace Gui
