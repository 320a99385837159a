#pragma once

// An outside tool by name; ran is false when it is not installed.

#include "support/ToolRun.h"

namespace GraphicsTest {

inline TestSupport::ToolResult runNamed(const std::string& name, std::vector<std::string> args)
{
    const std::string path = TestSupport::systemTool(name);
    if (path.empty())
        return {};
    args.insert(args.begin(), path);
    return TestSupport::runTool(args);
}

}  // namespace GraphicsTest
