#include "obn/OBNModuleData.h"

#include "projectdb/OBNRepository.h"
#include "projectdb/PolygonRepository.h"

#include <gtest/gtest.h>

TEST(OBNModuleDataTest, ClearEmptiesTheListsAndKeepsItsLinks)
{
    Domain::PolygonRepository polygons;
    Domain::OBNRepository nodes(&polygons);
    Domain::OBNModuleData data(&nodes, &polygons);
    data.receiverPerimeters.resize(2);
    data.hiresSourcePerimeter.addNode(1.0, 2.0);
    data.initialNodes.resize(3);
    data.workingNodes.resize(3);
    data.exclusionPerimeters.resize(1);
    data.exclusionSets.resize(1);
    data.infillSets.resize(1);
    data.detourOptions.resize(1);
    data.nextInfillNumber = 7;
    data.clear();
    EXPECT_EQ(data.numReceiverPerimeters(), 0);
    EXPECT_TRUE(data.hiresSourcePerimeter.isEmpty());
    EXPECT_EQ(data.numInitialNodes() + data.numWorkingNodes(), 0);
    EXPECT_EQ(data.numExclusionPerimeters() + data.numExclusionSets() + data.numInfillSets(), 0);
    EXPECT_TRUE(data.detourOptions.empty());
    EXPECT_EQ(data.obnRepository, &nodes);
    EXPECT_EQ(data.polygonRepository, &polygons);
}
