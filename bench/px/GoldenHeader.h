#pragma once

// The golden P1/11 2.0 header of the tests as lines, its masked file date
// and time filled in.

#include "foundation/TextEncoding.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <string>
#include <vector>

namespace PxBench {

inline std::vector<std::string> goldenHeaderLines()
{
    const std::string bytes = TestSupport::bytesOf(TestSupport::testDataDir() + "/px/ed50_utm31_rev20.p111");
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = Utils::fromAnsi(std::string_view(bytes).substr(start, end - start));
        const std::size_t masked = line.find(",*,*,");
        if (masked != std::string::npos)
            line.replace(masked, 5, ",2024:05:17,10:20:30,");
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

}  // namespace PxBench
