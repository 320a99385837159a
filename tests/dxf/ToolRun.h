#pragma once

// The outside tools of the DXF tests.

#include "support/ToolRun.h"

namespace DxfTest {

using TestSupport::runTool;
using TestSupport::systemTool;
using TestSupport::ToolResult;

using TestSupport::pythonWithEzdxf;

}  // namespace DxfTest
