#include "projectdb/PreplotOBN.h"

#include "foundation/NumericUtils.h"

#include <cmath>

namespace {

constexpr double LINE_NUM_TOLERANCE = 0.00001;

}  // namespace

void PreplotOBNNode::roundValues(int decimals)
{
    E = Utils::roundTo(E, decimals);
    N = Utils::roundTo(N, decimals);
    I = Utils::roundTo(I, decimals);
    J = Utils::roundTo(J, decimals);
    line_num = Utils::roundTo(line_num, decimals);
    num = Utils::roundTo(num, decimals);
}

bool PreplotOBNNode::hasLineNum(double x) const
{
    return std::abs(line_num - x) < LINE_NUM_TOLERANCE;
}

bool PreplotOBNNode::operator==(const PreplotOBNNode& other) const
{
    return E == other.E && N == other.N && hasLineNum(other.line_num) && num == other.num &&
           status == other.status && cable_start == other.cable_start && cable_end == other.cable_end;
}

PreplotCircle PreplotCircle::fromGeometryCircle(const circle_struct& circle)
{
    PreplotCircle result;
    result.centre_E = circle.centre.x;
    result.centre_N = circle.centre.y;
    result.radius = circle.radius;
    result.num = circle.order_num;
    return result;
}

circle_struct PreplotCircle::toGeometryCircle() const
{
    circle_struct circle;
    circle.centre = coord_struct(centre_E, centre_N);
    circle.radius = radius;
    circle.order_num = num;
    return circle;
}
