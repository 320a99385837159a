#pragma once

// The outside tools of the DXF tests.

#include "support/ToolRun.h"

namespace DxfTest {

using TestSupport::runTool;
using TestSupport::systemTool;
using TestSupport::ToolResult;

// Debian's python3 when it has ezdxf; empty otherwise.
inline std::string pythonWithEzdxf()
{
    static const std::string python = [] {
        const std::string p = systemTool("python3");
        if (p.empty())
            return std::string();
        const ToolResult r = runTool({p, "-c", "import ezdxf"});
        return (r.ran && r.exitCode == 0) ? p : std::string();
    }();
    return python;
}

}  // namespace DxfTest
