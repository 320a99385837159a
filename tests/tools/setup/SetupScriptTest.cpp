// scripts/setup.sh run against stand-ins for dpkg-query, apt-get and sudo
// placed first on the PATH: it asks dpkg once for every package and
// installs exactly the missing ones.

#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The newline that ends the text adds no empty last element, so the size of the result is the
// number of logged calls.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// The temporary stream closes at the end of its statement, so the body is on disk before the
// script runs. Without the execute bits the PATH lookup would pass over the file.
void writeScript(const std::string& path, const std::string& body)
{
    std::ofstream(path) << "#!/usr/bin/env bash\n" << body;
    chmod(path.c_str(), 0755);
}

class SetupScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        script = (fs::path(TestSupport::testDataDir()).parent_path().parent_path() / "scripts" / "setup.sh").string();
        ASSERT_TRUE(fs::is_regular_file(script)) << script;
        bin = folder.path("bin");
        fs::create_directories(bin);
        log = folder.path("calls.log");
        // Every package is installed but those named in FAKE_MISSING.
        writeScript(bin + "/dpkg-query",
                    "echo \"dpkg-query $#\" >> '" + log + "'\n"
                    "for a in \"$@\"; do\n"
                    "  case \"$a\" in -*) continue;; esac\n"
                    "  case \" $FAKE_MISSING \" in *\" $a \"*) ;; *) echo \"$a installed\";; esac\n"
                    "done\n");
        writeScript(bin + "/apt-get", "echo \"apt-get $*\" >> '" + log + "'\n");
        // Runs its arguments and logs nothing, so apt-get called through sudo leaves the same
        // single line as a direct call.
        writeScript(bin + "/sudo", "\"$@\"\n");
    }

    // The script's exit code; the calls it made are in the log.
    int run(const std::string& missing)
    {
        const std::string command = "env PATH='" + bin + "':\"$PATH\" FAKE_MISSING='" + missing + "' bash '" +
                                    script + "' > '" + folder.path("out.txt") + "' 2>&1";
        const int status = std::system(command.c_str());
        // A shell ended by a signal gives -1, which no exit code can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TestSupport::TempFolder folder;
    std::string script;
    std::string bin;
    std::string log;
};

TEST_F(SetupScriptTest, NothingMissingAsksDpkgOnceAndInstallsNothing)
{
    ASSERT_EQ(run(""), 0) << readText(folder.path("out.txt"));
    const std::vector<std::string> calls = lines(readText(log));
    ASSERT_EQ(calls.size(), 1u) << readText(log);
    EXPECT_EQ(calls[0].rfind("dpkg-query ", 0), 0u);
}

TEST_F(SetupScriptTest, OnlyTheMissingPackagesAreInstalled)
{
    ASSERT_EQ(run("xvfb gdal-bin"), 0) << readText(folder.path("out.txt"));
    const std::vector<std::string> calls = lines(readText(log));
    ASSERT_EQ(calls.size(), 3u) << readText(log);
    EXPECT_EQ(calls[0].rfind("dpkg-query ", 0), 0u);
    EXPECT_EQ(calls[1], "apt-get update -q");
    EXPECT_EQ(calls[2], "apt-get install -y -q --no-install-recommends xvfb gdal-bin");
}

}  // namespace
