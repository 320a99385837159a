/*
 * Pins the starting state of the options that describe a projection, and the order and copy
 * behaviour of its parameters. The labels of the method and extent sources are set on construction
 * and travel with a copy.
 */
#include "epsg/model/ProjectionOptions.h"

#include <gtest/gtest.h>

using namespace Domain::EPSG;

TEST(ParmOptions, Constructors)
{
    const ParmOptions empty;
    EXPECT_EQ(empty.value, "");
    EXPECT_EQ(empty.uomCode, 0);
    const ParmOptions set("500000", 9001);
    EXPECT_EQ(set.value, "500000");
    EXPECT_EQ(set.uomCode, 9001);
}

TEST(ProjectionOptions, DefaultsAndParameterOrder)
{
    ProjectionOptions p;
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.method.label(), "projection method");
    EXPECT_EQ(p.extent.label(), "projection extent");
    EXPECT_EQ(p.method.code, 0);
    EXPECT_EQ(p.extent.db, nullptr);
    EXPECT_EQ(p.scope, "");
    EXPECT_TRUE(p.parameters.empty());
    EXPECT_EQ(p.metaData.data_source, "USER");

    // Inserted as 8807, 8801, 8805 on purpose: iteration has to follow ascending code, not
    // insertion order.
    p.parameters[8807] = ParmOptions("0", 9001);
    p.parameters[8801] = ParmOptions("0", 9102);
    p.parameters[8805] = ParmOptions("0.9996", 9201);
    std::vector<int> codes;
    for (const auto& [code, value] : p.parameters) codes.push_back(code);
    EXPECT_EQ(codes, (std::vector<int>{8801, 8805, 8807}));

    // Copied before the change below, so the old value 0.9996 shows that the parameters are not
    // shared.
    ProjectionOptions copy = p;
    p.parameters[8805].value = "1";
    EXPECT_EQ(copy.parameters[8805].value, "0.9996");
    EXPECT_EQ(copy.method.label(), "projection method");
}
