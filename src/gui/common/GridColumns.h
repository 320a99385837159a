#pragma once

// Grids stacked on one form that share column widths, so that the labels,
// fields and buttons of every grid stand in the same columns. UI thread
// only.

#include <vector>

class QGridLayout;

namespace Gui {

// Every grid's given columns become as wide as the widest item of that
// column in any of the grids (items spanning several columns do not
// count). A grid with nothing in one of the columns gets a blank widget
// there, since a grid leaves out the spacing of an empty column. Call it
// once the grids are filled; the widths follow later changes of the
// grids' contents.
void shareGridColumns(const std::vector<QGridLayout*>& grids, const std::vector<int>& columns);

}  // namespace Gui
