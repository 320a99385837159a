#pragma once

// Runs an outside reference tool (unrtf, pdftotext, ...) and returns what it
// wrote to standard output. The command is fixed by the test, with paths
// the test made itself.

#include <array>
#include <cstdio>
#include <string>

namespace TestSupport {

inline std::string commandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
            output += buffer.data();
        pclose(pipe);
    }
    return output;
}

}  // namespace TestSupport
