/*
 * Rounds and compares nodes, converts detour circles between their stored and geometric forms, and
 * edits the options of a detour. Circles are added with the detour's turn radius and numbered by
 * the count before them. computeInlineDistance reads the front circle, so the list has to be
 * sorted by inline distance before it runs. Node and detour line numbers are compared through one
 * shared tolerance.
 */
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
    // The tolerance on the line number makes this equality non-transitive: 1.000000 equals
    // 1.000008 and that equals 1.000016, but the first and last differ by more than 0.00001.
    return E == other.E && N == other.N && hasLineNum(other.line_num) && num == other.num &&
           status == other.status && cable_start == other.cable_start && cable_end == other.cable_end;
}

PreplotCircle PreplotCircle::fromGeometryCircle(const circle_struct& circle)
{
    PreplotCircle result;
    result.centre_E = circle.centre.x;
    result.centre_N = circle.centre.y;
    result.radius = circle.radius;
    // The circle's number moves from order_num to num here and back in toGeometryCircle; its
    // inline distance is not carried, so it is lost in a round trip.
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

namespace Domain {

void NodeDetourOptions::reset()
{
    low_num = NULL_VALUE;
    high_num = NULL_VALUE;
    moveout_centre_E = NULL_VALUE;
    moveout_centre_N = NULL_VALUE;
    circles.clear();
}

bool NodeDetourOptions::isDefined() const
{
    if (mode == DETOUR_MODE_INLINE)
        return low_num != NULL_VALUE && high_num != NULL_VALUE && low_num != high_num &&
               moveout_centre_E != NULL_VALUE && moveout_centre_N != NULL_VALUE;
    if (mode == DETOUR_MODE_RADIAL)
        return !circles.empty();
    return false;
}

bool NodeDetourOptions::sameLine(double lineNum) const { return std::abs(line_num - lineNum) < LINE_NUM_TOLERANCE; }

void NodeDetourOptions::setTurnRadius(double radius)
{
    turn_radius = radius;
    // inline_dist was derived from the old radius and stays out of date until
    // computeInlineDistance runs again.
    for (circle_struct& circle : circles)
        circle.radius = radius;
}

int NodeDetourOptions::addCircle(double E, double N)
{
    // Positions come rounded to 2 decimals: a difference of 0.1 written in
    // decimals is not within 0.1, whatever its binary rounding.
    constexpr double near = 0.1 - 1e-9;
    for (std::size_t i = 0; i < circles.size(); ++i)
        if (std::abs(circles[i].centre.x - E) < near && std::abs(circles[i].centre.y - N) < near)
            return static_cast<int>(i);
    circle_struct circle;
    circle.centre = coord_struct(E, N);
    circle.radius = turn_radius;
    // With three circles present the new one gets number 3 and lands at index 3, so one value
    // serves as both. After a sort the numbers no longer follow the positions, and a match above
    // returns the position.
    circle.order_num = static_cast<std::int32_t>(circles.size());
    circles.push_back(circle);
    return circle.order_num;
}

void NodeDetourOptions::moveCircle(int number, double E, double N)
{
    for (circle_struct& circle : circles)
        if (circle.order_num == number) {
            // The inline distance in num still belongs to the old centre until the caller computes
            // it again.
            circle.centre = coord_struct(E, N);
            circle.radius = turn_radius;
            return;
        }
}

void NodeDetourOptions::computeInlineDistance()
{
    // A first circle at 350 with a turn radius of 100 gives 250; one at 40 gives -60, a point
    // before the line's first node.
    inline_dist = circles.empty() ? 0.0 : circles.front().num - turn_radius;
}

bool NodeDetourOptions::equals(const NodeDetourOptions& other) const
{
    return mode == other.mode && sameLine(other.line_num) && low_num == other.low_num &&
           high_num == other.high_num && turn_radius == other.turn_radius && inline_dist == other.inline_dist &&
           std::abs(moveout_centre_E - other.moveout_centre_E) < 1e-10 &&
           std::abs(moveout_centre_N - other.moveout_centre_N) < 1e-10 && side == other.side &&
           circles == other.circles;
}

}  // namespace Domain
