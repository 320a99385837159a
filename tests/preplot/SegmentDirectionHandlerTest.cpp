/*
 * Checks how SegmentDirectionHandler picks a run of nodes on a closed perimeter, where the node
 * after the last is node 0. A polygon is set first; nodes then come from fillNodesBetween, with a
 * given direction, or from addNode, which chooses the direction itself.
 */
#include "preplot/SegmentDirectionHandler.h"

#include <gtest/gtest.h>

#include <vector>

using Domain::SegmentDirectionHandler;

namespace {

PreplotPolygon polygonOf(int n)
{
    PreplotPolygon polygon;
    for (int i = 0; i < n; ++i)
        polygon.addNode(i, i * i);
    return polygon;
}

SegmentDirectionHandler handlerOf(int n)
{
    SegmentDirectionHandler handler;
    handler.set(polygonOf(n), {});
    return handler;
}

using Nodes = std::vector<int>;

}  // namespace

TEST(SegmentDirectionHandlerTest, NewHandlerIsEmpty)
{
    SegmentDirectionHandler handler;
    EXPECT_TRUE(handler.isEmpty());
    EXPECT_TRUE(handler.direction());
    // An empty list also reports node 0 at both ends, so only isEmpty tells it from a pick of node
    // 0.
    EXPECT_EQ(handler.firstNode(), 0);
    EXPECT_EQ(handler.lastNode(), 0);
    handler.fillNodesBetween(0, 1, true);
    EXPECT_TRUE(handler.isEmpty());
}

TEST(SegmentDirectionHandlerTest, FillNodesBetween)
{
    struct Case {
        int first, last;
        bool ascending;
        Nodes expected;
    };
    const std::vector<Case> cases = {
        {8, 2, true, {8, 9, 0, 1, 2}}, {2, 8, false, {2, 1, 0, 9, 8}}, {2, 8, true, {2, 3, 4, 5, 6, 7, 8}},
        {3, 3, true, {}},              {-1, 3, true, {}},              {3, 10, false, {}},
    };
    // One handler serves all cases, which shows that each fill replaces the list. Equal ends or an
    // index outside 0 to 9 leave it empty, even after a successful fill.
    SegmentDirectionHandler handler = handlerOf(10);
    for (const Case& c : cases) {
        handler.fillNodesBetween(c.first, c.last, c.ascending);
        EXPECT_EQ(handler.nodeList(), c.expected) << c.first << " " << c.last;
    }
}

TEST(SegmentDirectionHandlerTest, AddNodeJoinsTheShorterWayRound)
{
    struct Case {
        Nodes clicks;
        Nodes expected;
        bool direction;
    };
    const std::vector<Case> cases = {
        // One node: isForward of the first node itself is false.
        {{5}, {5}, false},
        {{5, 7}, {5, 6, 7}, true},
        {{5, 7, 2}, {5, 4, 3, 2}, false},
        {{8, 2}, {8, 9, 0, 1, 2}, true},
        // d = n / 2 wraps, descending from 0.
        {{0, 5}, {0, 9, 8, 7, 6, 5}, false},
        // The first node again empties the list; a new pick starts afresh.
        {{4, 4}, {}, true},
        {{4, 4, 6}, {6}, false},
    };
    // The path always runs from the first click to the latest one. With 5, 7, 2 the nodes 6 and 7
    // are dropped and the path goes down from 5 to 2, as the distance 3 is below 10 / 2. From 8 to
    // 2 the distance 6 is above it, so the path goes up through 9 and 0.
    for (const Case& c : cases) {
        SegmentDirectionHandler handler = handlerOf(10);
        for (int click : c.clicks)
            handler.addNode(click);
        EXPECT_EQ(handler.nodeList(), c.expected);
        EXPECT_EQ(handler.direction(), c.direction);
    }
}

TEST(SegmentDirectionHandlerTest, SetKeepsAnyListAndResetKeepsThePolygon)
{
    SegmentDirectionHandler handler;
    handler.set(polygonOf(7), {1, 5, 3});
    EXPECT_EQ(handler.firstNode(), 1);
    EXPECT_EQ(handler.lastNode(), 3);
    // d = 2 < 3.5: ascending.
    EXPECT_TRUE(handler.direction());
    handler.reset();
    EXPECT_TRUE(handler.isEmpty());
    EXPECT_EQ(handler.perimeter().numNodes(), 7);
    // With 7 nodes the distance from 6 to 1 is 5, above 3.5, so the path wraps through node 0.
    // This works only because reset kept the polygon.
    handler.addNode(6);
    handler.addNode(1);
    EXPECT_EQ(handler.nodeList(), (Nodes{6, 0, 1}));

    SegmentDirectionHandler empty;
    empty.set(PreplotPolygon(), {});
    empty.fillNodesBetween(0, 0, true);
    EXPECT_TRUE(empty.isEmpty());
}
