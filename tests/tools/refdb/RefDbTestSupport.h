#pragma once

// Shared by the tests of the reference-database tool: running the tool as
// a process, scratch folders, and finding a reference database to read.
//
// The database the content tests read is, in this order: the file named by
// MARVOLEN_REFERENCE_DB; the tests' reference database (test paths file)
// when the tool finds it current; else one the tool builds (when outdated)
// in the build tree's scratch folder. Without proj.db and without a
// database the tests skip.

#include "support/TestPaths.h"
#include "tools/refdb/ReferenceDbBuilder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace RefDbTest {

namespace fs = std::filesystem;

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the tool with args (no shell), collecting what it prints.
inline ProcessResult runTool(const std::vector<std::string>& args)
{
    ProcessResult result;
    std::vector<std::string> argvText;
    argvText.emplace_back(TestSupport::testPath("refdb-tool"));
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned == 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
            if (n > 0)
                result.output.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(pipeFds[0]);
    if (spawned != 0)
        return result;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A fresh, empty folder of its own below the build tree's scratch folder;
// removed by the destructor.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(fs::path(TestSupport::testPath("refdb-scratch")) / (name + "-" + std::to_string(getpid())))
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
        fs::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

struct ReferenceDatabase {
    std::string path;
    std::string skipReason;  // no proj.db: nothing to build from
    std::string failure;     // the tool failed to build one
};

// The reference database for the content tests.
inline ReferenceDatabase referenceDatabase()
{
    ReferenceDatabase found;
    if (const char* named = std::getenv("MARVOLEN_REFERENCE_DB"); named && named[0] != '\0') {
        found.path = named;
        return found;
    }
    const std::string projDb = Tools::RefDB::locateProjDb();
    if (projDb.empty()) {
        found.skipReason = "PROJ's proj.db is not installed; no reference database can be built";
        return found;
    }
    const std::string tests = TestSupport::referenceDatabasesFolder() + "/EPSG/epsg.db";
    if (runTool({"--check", "--proj-db", projDb, "--output", tests}).exitCode == 0) {
        found.path = tests;
        return found;
    }
    // Shared by the test processes: the tool replaces the file in one
    // rename, so a process that builds meanwhile never shows a partial one.
    const std::string own = (fs::path(TestSupport::testPath("refdb-scratch")) / "shared" / "EPSG" / "epsg.db").string();
    const ProcessResult built = runTool({"--if-outdated", "--proj-db", projDb, "--output", own});
    if (built.exitCode != 0)
        found.failure = "the tool failed to build " + own + ":\n" + built.output;
    else
        found.path = own;
    return found;
}

}  // namespace RefDbTest
