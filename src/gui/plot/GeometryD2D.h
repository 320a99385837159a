#pragma once

// A closed, filled path of a world polygon in the pixels of a transform,
// made by the second surface mode; null with fewer than 3 points.

#include "foundation/AppDefinitions.h"

#include <QPainterPath>

#include <vector>

namespace Gui {

class PlotImageSetup;

class GeometryD2D {
public:
    GeometryD2D(const std::vector<coord_struct>& points, const PlotImageSetup* setup);

    bool isNull() const { return null_; }
    const QPainterPath& path() const { return path_; }
    // The pixel point of the first polygon point.
    double firstX() const { return firstX_; }
    double firstY() const { return firstY_; }

private:
    const PlotImageSetup* setup_;
    double firstX_ = 0.0;
    double firstY_ = 0.0;
    bool null_ = true;
    QPainterPath path_;
};

}  // namespace Gui
