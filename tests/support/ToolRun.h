#pragma once

// Runs an outside checking tool (ogrinfo, xmllint, gdalsrsinfo, ...) with an
// argument vector, its standard output and error captured in files of a
// temporary folder. A tool that is not installed makes the caller skip.

#include "support/TempFolder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <vector>

extern char** environ;

namespace TestSupport {

struct ToolResult {
    bool ran = false;
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The first executable of that name on /usr/bin or /bin; empty when none.
inline std::string systemTool(const std::string& name)
{
    for (const char* dir : {"/usr/bin/", "/bin/"}) {
        const std::string path = dir + name;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

inline ToolResult runTool(const std::vector<std::string>& args, const std::string& input = {})
{
    ToolResult result;
    TestSupport::TempFolder folder;
    const std::string inPath = folder.file("in.txt", input);
    const std::string outPath = folder.path("out.txt");
    const std::string errPath = folder.path("err.txt");
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.ran = true;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = TestSupport::bytesOf(outPath);
    result.err = TestSupport::bytesOf(errPath);
    return result;
}

// Debian's python3 when it has ezdxf (python3-ezdxf); empty otherwise.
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

// What ezdxf's recover reading of a DXF file repaired or found, one message
// a line (as "ezdxf audit" would fix them); empty for a sound file. The
// result has ran false without ezdxf.
inline ToolResult ezdxfRecover(const std::string& path)
{
    const std::string python = pythonWithEzdxf();
    if (python.empty())
        return {};
    const char* script = R"PY(
import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
for entry in list(auditor.fixes) + list(auditor.errors):
    print(entry.message)
)PY";
    return runTool({python, "-c", script, path});
}

}  // namespace TestSupport
