#pragma once

// The gtest fixture of the plot editors' tests.

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace OBNTest {

// A test on an IdentityGridProject; skipped without the reference EPSG
// database.
class IdentityGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GeodesyProject::available())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        project = std::make_unique<IdentityGridProject>();
        ASSERT_FALSE(model().hasErrors()) << model().errorsText();
    }

    Domain::CommonModuleData& model() { return *project->model; }

    std::unique_ptr<IdentityGridProject> project;
};

}  // namespace OBNTest
