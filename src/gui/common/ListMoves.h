#pragma once

// The move rule of rows dragged within a list grid. No Qt.

#include <algorithm>
#include <vector>

namespace Gui {

// Rows count from 1 (row 0 is the header): entry i is shown on row i + 1.
// The count entries shown from row first on are taken out and put back, in
// their old order, before the entry that was shown on row target (at the
// end when target lies past the list). Nothing moves when target is first,
// count is 0 or below, target is below 1 or the dragged rows lie outside
// the list. Dragging rows 1 and 2 of five onto row 4 gives 3, 1, 2, 4, 5;
// row 4 onto row 1 gives 4, 1, 2, 3, 5.
template <typename T>
bool moveDraggedRows(std::vector<T>& entries, int first, int count, int target)
{
    const int size = static_cast<int>(entries.size());
    if (target == first || count <= 0 || target < 1 || first < 1 || first - 1 + count > size)
        return false;
    const auto begin = entries.begin() + (first - 1);
    std::vector<T> dragged(std::make_move_iterator(begin), std::make_move_iterator(begin + count));
    entries.erase(begin, begin + count);
    int p = target - 1;
    for (int index = first - 1; index < first - 1 + count; ++index)
        if (index < target - 1)
            --p;
    p = std::clamp(p, 0, static_cast<int>(entries.size()));
    entries.insert(entries.begin() + p, std::make_move_iterator(dragged.begin()),
                   std::make_move_iterator(dragged.end()));
    return true;
}

}  // namespace Gui
