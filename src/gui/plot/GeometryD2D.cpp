/*
 * Turns a world polygon into a closed painter path, once, in the constructor; a later change of
 * the transform does not move it.
 */
#include "gui/plot/GeometryD2D.h"

#include "gui/plot/PlotImageSetup.h"

namespace Gui {

GeometryD2D::GeometryD2D(const std::vector<coord_struct>& points, const PlotImageSetup* setup) : setup_(setup)
{
    // An early return leaves the path empty and null_ true.
    if (points.size() < 3 || !setup_)
        return;
    setup_->worldToPixel(points[0].x, points[0].y, firstX_, firstY_);
    // Parts that overlap with the same winding stay filled, where the odd-even rule would leave
    // holes.
    path_.setFillRule(Qt::WindingFill);
    path_.moveTo(firstX_, firstY_);
    for (std::size_t i = 1; i < points.size(); ++i) {
        double px = 0.0;
        double py = 0.0;
        setup_->worldToPixel(points[i].x, points[i].y, px, py);
        path_.lineTo(px, py);
    }
    path_.closeSubpath();
    null_ = false;
}

}  // namespace Gui
