#pragma once

// The servers that the CTest fixture started (see servers.py), as its
// servers.ini describes them; a missing one makes its tests skip.

#include "foundation/IniFile.h"

#include <cstdlib>
#include <string>

namespace NetTest {

struct Servers {
    App::IniFile ini;
    bool loaded = false;

    Servers()
    {
        // The fixture's folder: "servers" in the working folder, or another
        // one named by MARVOLEN_TEST_SERVERS.
        const char* dir = std::getenv("MARVOLEN_TEST_SERVERS");
        std::string error;
        loaded = ini.loadFromFile(std::string(dir ? dir : "servers") + "/servers.ini", error);
    }
    bool has(const std::string& server) const { return loaded && ini.sectionExists(server); }
    std::string get(const std::string& server, const std::string& key) const
    {
        return ini.readString(server, key, "");
    }
    int port(const std::string& server) const { return std::stoi(get(server, "port")); }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + get("http", "port") + path;
    }
    std::string secureUrl(const std::string& path) const
    {
        return "https://127.0.0.1:" + get("https", "port") + path;
    }
};

inline const Servers& servers()
{
    static const Servers s;
    return s;
}

}  // namespace NetTest

#define REQUIRE_SERVER(name)                                                                   \
    if (!NetTest::servers().has(name))                                                         \
    GTEST_SKIP() << "the test server " << name << " is not running (run the tests with ctest)"
