/*
 * Shows that a scope's text and its name are one value: setting the name changes the scope field,
 * and description and copy carry that text along.
 */
#include "epsg/model/Scope.h"

#include <gtest/gtest.h>

using namespace Domain::EPSG;

TEST(ScopeTest, ScopeTextIsTheName) {
    Scope s;
    EXPECT_EQ(s.entityType(), EntityType::Scope);
    s.setCode(1024);
    s.setName("Not known.");
    EXPECT_EQ(s.scope, "Not known.");
    // A second setName replaces the text; nothing is appended.
    s.setName("Geodesy.");
    EXPECT_EQ(s.getName(), "Geodesy.");

    std::vector<std::string> lines;
    s.describe(lines, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"1,Scope,code,1024", "1,Scope,scope,Geodesy."}));

    Scope copy;
    copy.copyFrom(s);
    EXPECT_EQ(copy.getCode(), 1024);
    EXPECT_EQ(copy.getName(), "Geodesy.");
    copy.validate();
    EXPECT_FALSE(copy.hasIntegrityErrors());
}
