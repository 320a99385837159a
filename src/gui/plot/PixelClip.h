#pragma once

// Keeps computed pixel values inside the range that converts safely to int.
// Far outside the view a zoomed-in transform gives pixel values beyond the
// int range, whose conversion is undefined; the world drawing operations
// clip segments to +-PIXEL_LIMIT in doubles first (the kept part lies on the
// segment's true course, exact to rounding) and skip points outside. No Qt.

namespace Gui {

inline constexpr double PIXEL_LIMIT = 1000000.0;

// Both coordinates finite and within +-PIXEL_LIMIT.
bool isPixelInRange(double x, double y);

// Cuts the segment (x1, y1)-(x2, y2) to the square +-PIXEL_LIMIT
// (Liang-Barsky); false when no part of it lies inside.
bool clipSegmentToPixelRange(double& x1, double& y1, double& x2, double& y2);

}  // namespace Gui
